0
0
10

a
ab
0
0
2
 
 
S
0
0
0
a
a
R
0
0
1
b
b
S
0
